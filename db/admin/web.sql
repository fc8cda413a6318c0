-- Where the pages of the clinic's web service are, and which centre the clinic is for it. The service gives them.
insert into parametres_generals (acronim, descripcio, valor_text)
values ('URLSMS', 'Dirección de la página de envíos por SMS', '');
insert into parametres_generals (acronim, descripcio, valor_text)
values ('URLMARKETING', 'Dirección de la página de marketing on-line', '');
insert into parametres_generals (acronim, descripcio, valor_text)
values ('CENTRE_ORVO_ID', 'Identificador del centro en el servicio web', '');

-- Every printed listing and document: its template and the statements that fill it, in one language.
-- docs/listings.md explains the columns.
create table s_reports (
    numero integer not null,
    idioma integer not null,
    grup varchar(30) default '' not null,
    titol varchar(100) default '' not null collate unicode_ci_ai,
    report blob sub_type binary,
    procediment integer default 0 not null,
    preprocediment blob sub_type text,
    master blob sub_type text,
    detail1 blob sub_type text,
    detail2 blob sub_type text,
    detail3 blob sub_type text,
    detail4 blob sub_type text,
    detail5 blob sub_type text,
    taules integer default 1 not null,
    ordres varchar(500),
    seleccions integer default 0 not null,
    seleccio1 varchar(500),
    seleccio2 varchar(500),
    seleccio3 varchar(500),
    seleccio4 varchar(500),
    seleccio5 varchar(500),
    seleccio6 varchar(500),
    version integer default 4 not null,
    constraint pk_s_reports primary key (numero, idioma)
);

create index s_reports_grup on s_reports (grup, idioma);

-- A listing without what can be derived. Inserting here adds it to s_reports in every language.
create view listings as
select numero, grup, titol, report, preprocediment, master, detail1, detail2, detail3, detail4, detail5, ordres,
       seleccio1, seleccio2, seleccio3, seleccio4, seleccio5, seleccio6
from s_reports
where idioma = 1;

create trigger listings_insert for listings before insert as
declare idioma integer = 0;
begin
    while (idioma <= 6) do
    begin
        insert into s_reports (numero, idioma, grup, titol, report, procediment, preprocediment, master,
                               detail1, detail2, detail3, detail4, detail5, taules, ordres, seleccions,
                               seleccio1, seleccio2, seleccio3, seleccio4, seleccio5, seleccio6)
        values (new.numero, :idioma, coalesce(new.grup, ''), new.titol, new.report,
                iif(new.preprocediment is null, 0, 1), new.preprocediment, new.master,
                new.detail1, new.detail2, new.detail3, new.detail4, new.detail5,
                case when new.detail5 is not null then 6 when new.detail4 is not null then 5
                     when new.detail3 is not null then 4 when new.detail2 is not null then 3
                     when new.detail1 is not null then 2 else 1 end,
                new.ordres,
                case when new.seleccio6 is not null then 6 when new.seleccio5 is not null then 5
                     when new.seleccio4 is not null then 4 when new.seleccio3 is not null then 3
                     when new.seleccio2 is not null then 2 when new.seleccio1 is not null then 1 else 0 end,
                new.seleccio1, new.seleccio2, new.seleccio3, new.seleccio4, new.seleccio5, new.seleccio6);
        idioma = idioma + 1;
    end
end;

-- Gives a series its own invoice ('F') or receipt ('R') listing, as a copy of the general one in that language
-- (or else in Spanish). A listing that already exists is left as it is.
create procedure genera_report (report integer, tipus varchar(1), idioma integer) as
begin
    if (not exists (select 1 from s_reports where numero = :report and idioma = :idioma)) then
        insert into s_reports (numero, idioma, grup, titol, report, procediment, preprocediment, master,
                               detail1, detail2, detail3, detail4, detail5, taules, version)
        select first 1 :report, :idioma, '', r.titol, r.report, r.procediment, r.preprocediment, r.master,
               r.detail1, r.detail2, r.detail3, r.detail4, r.detail5, r.taules, r.version
        from s_reports r
        where r.numero = decode(:tipus, 'F', 1013, 'R', 1021) and r.idioma in (:idioma, 1)
        order by iif(r.idioma = :idioma, 0, 1);
end;

-- Patients who may be the person described: the same document first, then the same telephone, then the same
-- surnames. COLUMNA is the position, from 0, of the column that matched.
create procedure donem_duplicitat_pacients (p_cognoms varchar(100), p_telefon varchar(30), p_nif varchar(30))
returns (registre integer, historia integer, nom varchar(72), telefon varchar(14), nif varchar(15), columna integer,
         ordre integer)
as
declare cognoms type of column s_pacients.paccognoms;
begin
    cognoms = nullif(left(trim(p_cognoms), 40), '');
    p_telefon = nullif(trim(p_telefon), '');
    p_nif = nullif(upper(trim(p_nif)), '');
    ordre = 0;
    for select pacregistre, pac_historia_visible, pacnomcomplert,
               iif(pactelefon2 = :p_telefon, pactelefon2, coalesce(nullif(pactelefon1, ''), pactelefon2)), pacnif,
               case when pacnif = :p_nif then 4 when :p_telefon in (pactelefon1, pactelefon2) then 3 else 2 end
        from s_pacients
        where (pacnif = :p_nif or pactelefon1 = :p_telefon or pactelefon2 = :p_telefon or paccognoms = :cognoms)
          and pacregistre + 0 > 0
        order by 6 desc, 3
        into registre, historia, nom, telefon, nif, columna
    do
    begin
        ordre = ordre + 1;
        suspend;
    end
end;
